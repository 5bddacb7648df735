#pragma once
// Handing a file the program wrote to the application the desktop keeps for its type, the way
// an exported document is offered to the product it was made for. The desktop is asked with
// `xdg-mime` (the file's type, then that type's default application) and the file is opened
// with `xdg-open`, the path as its one argument: argument vectors only, never a shell or a
// command text. A type the desktop only knows by its generic content (XML, plain text, bytes)
// has no application of its own: a browser or text editor is not what the file was made for.
// The desktop takes its time to answer (seconds, on some): the program never waits for it. Each
// request returns at once, and what came of it is told from the message loop once the answer
// is there.

#include <functional>
#include <string>

namespace platform::shell {

// What came of a request: true when the desktop had an application and xdg-open was started.
using OpenAnswer = std::function<void(bool opened)>;
// The desktop entry the desktop names: empty when there is none.
using ApplicationAnswer = std::function<void(const std::string& desktopEntry)>;

// The desktop entry of the application for the file (as `xdg-mime query default` names it),
// or empty when there is none or only a generic one.
void FindDesktopApplication(const std::wstring& path, ApplicationAnswer answer);

// Whether the file's type is one of the generic ones.
bool IsGenericFileType(const std::string& mimeType);

// Opens the file with its application when the desktop has one of its own for the file.
void OpenWithDesktopApplication(const std::wstring& path, OpenAnswer answer);

// Asks the user (with the file's name, extension included) only when the desktop has an
// application for the file, and opens it on yes.
using OpenQuestion = std::function<bool(const std::wstring& fileName)>;
void OfferToOpenWithDesktopApplication(const std::wstring& path, OpenQuestion ask);

// The desktop entry that handles the address's scheme ("mailto", "https"…, as `xdg-mime query
// default x-scheme-handler/…` names it), or empty when there is none or the address has no
// scheme.
void FindAddressHandler(const std::wstring& address, ApplicationAnswer answer);

// Opens the address (a web page, a mail to write) with its handler, the address as xdg-open's
// one argument, when the desktop has a handler for its scheme. False when the address has no
// scheme, so that nothing is asked.
bool OpenAddressWithDesktopApplication(const std::wstring& address, OpenAnswer answer = {});

} // namespace platform::shell
