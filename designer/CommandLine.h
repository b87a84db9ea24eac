#pragma once
// The designer's command line, read once Qt has taken its own options
// (-reverse, -platform, -style, ...).

#include <QString>

#include <optional>

struct TCommandLine {
    QString Form;
    QString Script;
    QString Package;
    QString DemoDir;
    bool Strict = false;
};

// The options of the application's arguments. --help and --version print
// and end the process with 0; a fault prints one line to standard error and
// gives nothing (the caller ends with 2).
std::optional<TCommandLine> ReadCommandLine(const QString& defaultPackage);
