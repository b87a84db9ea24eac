#pragma once
// Answers the open-file dialogs of a test in place of a person, and records
// what each dialog asked.

#include "host/vcl/Dialogs.h"

#include <vector>

class ScriptedFileDialog {
public:
    // answer: the file the "user" picks, or nothing to cancel.
    explicit ScriptedFileDialog(std::optional<String> answer)
        : FPrevious(SetOpenFileRunner([this, answer](const TOpenFileRequest& request) {
              Requests.push_back(request);
              return answer;
          }))
    {
    }
    ~ScriptedFileDialog() { SetOpenFileRunner(std::move(FPrevious)); }
    ScriptedFileDialog(const ScriptedFileDialog&) = delete;
    ScriptedFileDialog& operator=(const ScriptedFileDialog&) = delete;

    std::vector<TOpenFileRequest> Requests;

private:
    TOpenFileRunner FPrevious;
};
