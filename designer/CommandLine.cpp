/*
 * Declares the options, parses the application's arguments and copies the results into a
 * TCommandLine, turning away combinations that contradict each other. The arguments come from
 * QCoreApplication, so the application object must exist before the call.
 */
#include "designer/CommandLine.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <iostream>

std::optional<TCommandLine> ReadCommandLine(const QString& defaultPackage)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "The form designer of the ZYRPLAN planner's design-time package. Without a display it runs the demo tour."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption script(QStringLiteral("script"), QStringLiteral("Runs the script's commands (- for standard input)."),
                                    QStringLiteral("FILE"));
    const QCommandLineOption strict(QStringLiteral("strict"), QStringLiteral("With --script: ends with 1 when a command fails."));
    const QCommandLineOption package(QStringLiteral("package"), QStringLiteral("Loads this design-time package."),
                                     QStringLiteral("FILE"), defaultPackage);
    const QCommandLineOption demo(QStringLiteral("demo"),
                                  QStringLiteral("Puts the demo form and its database into DIR, unless there, and opens it."),
                                  QStringLiteral("DIR"));
    parser.addOptions({script, strict, package, demo});
    parser.addPositionalArgument(QStringLiteral("FORM"), QStringLiteral("The form file to open."), QStringLiteral("[FORM]"));
    const auto fail = [](const QString& why) -> std::optional<TCommandLine> {
        std::cerr << "zyrplan-designer: " << why.toStdString() << " (see --help)\n";
        return std::nullopt;
    };
    // parse() only reports a fault, where process() would print it and end the program itself;
    // this way the fault goes through fail and the caller picks the exit code.
    if (!parser.parse(QCoreApplication::arguments())) return fail(parser.errorText());
    // parse() leaves these two to the caller. Both calls end the process, and they stand before
    // the checks below, so --help still prints when two forms are given.
    if (parser.isSet(QStringLiteral("help"))) parser.showHelp(0);
    if (parser.isSet(QStringLiteral("version"))) parser.showVersion();
    const QStringList forms = parser.positionalArguments();
    if (forms.size() > 1) return fail(QStringLiteral("Only one form can be opened"));
    TCommandLine line;
    // value(0) is an empty string when no form was given, so an empty Form means none.
    line.Form = forms.value(0);
    line.Script = parser.value(script);
    line.Strict = parser.isSet(strict);
    line.Package = parser.value(package);
    line.DemoDir = parser.value(demo);
    // Both are tested by their text, so --demo with an empty DIR counts as not given.
    if (!line.Form.isEmpty() && !line.DemoDir.isEmpty()) return fail(QStringLiteral("A form and --demo cannot go together"));
    return line;
}
