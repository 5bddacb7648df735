#pragma once
// Handing a file the program wrote to the application the desktop keeps for its type, the way
// an exported document is offered to the product it was made for. The desktop is asked with
// `xdg-mime` (the file's type, then that type's default application) and the file is opened
// with `xdg-open`, the path as its one argument: argument vectors only, never a shell or a
// command text. A type the desktop only knows by its generic content (XML, plain text, bytes)
// has no application of its own: a browser or text editor is not what the file was made for.

#include <functional>
#include <string>

namespace platform::shell {

// The desktop entry of the application for the file (as `xdg-mime query default` names it),
// or empty when there is none or only a generic one.
std::string FindDesktopApplication(const std::wstring& path);

// Whether the file's type is one of the generic ones.
bool IsGenericFileType(const std::string& mimeType);

// Opens the file with its application; false when xdg-open could not be started.
bool OpenWithDesktopApplication(const std::wstring& path);

// Asks the user (with the file's name, extension included) only when the desktop has an
// application for the file, and opens it on yes. True when it was opened.
using OpenQuestion = std::function<bool(const std::wstring& fileName)>;
bool OfferToOpenWithDesktopApplication(const std::wstring& path, const OpenQuestion& ask);

// The desktop entry that handles the address's scheme ("mailto", "https"…, as `xdg-mime query
// default x-scheme-handler/…` names it), or empty when there is none or the address has no
// scheme.
std::string FindAddressHandler(const std::wstring& address);

// Opens the address (a web page, a mail to write) with its handler, the address as xdg-open's
// one argument; false when the desktop has no handler or xdg-open could not be started.
bool OpenAddressWithDesktopApplication(const std::wstring& address);

} // namespace platform::shell
