#pragma once
// Where the document reports what the user has to hear ("Error while try reading file",
// "Cannot save the file '...'"). The program shows each text in a message box captioned with
// its title; without a sink nothing is shown.

#include <string>

class IKTMessageSink {
public:
    virtual ~IKTMessageSink() = default;
    virtual void ShowMessage(const std::wstring& text) = 0;
};
