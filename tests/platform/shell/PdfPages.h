#pragma once
// Looking at a printed PDF from a test: what pdfinfo says of it, and the grey value of one
// pixel of a page rendered by pdftoppm.

#include "platform/shell/Process.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace platform::shell::testing {

inline std::filesystem::path Scratch(const std::string& name) {
    return std::filesystem::temp_directory_path() /
           ("pellmark-print-" + std::to_string(getpid()) + "-" + name);
}

// What a program wrote, run by the real runner whatever a test put in its place.
inline std::string Output(const std::vector<std::string>& argv) {
    ProcessRequest request;
    request.argv = argv;
    request.wait = true;
    request.timeoutMs = 60000;
    return SpawnProcess(request).output;
}

inline std::string PdfInfo(const std::filesystem::path& pdf) {
    return Output({"pdfinfo", pdf.string()});
}

// How many pages pdfinfo counts; 0 when it cannot tell.
inline int PdfPageCount(const std::filesystem::path& pdf) {
    const std::string info = PdfInfo(pdf);
    const std::size_t at = info.find("Pages:");
    return at == std::string::npos ? 0 : std::stoi(info.substr(at + 6));
}

// The text of one page (0: all of them) as pdftotext lays it out.
inline std::string PdfText(const std::filesystem::path& pdf, int page = 0) {
    std::vector<std::string> argv{"pdftotext", "-layout"};
    if (page > 0)
        argv.insert(argv.end(), {"-f", std::to_string(page), "-l", std::to_string(page)});
    argv.insert(argv.end(), {pdf.string(), "-"});
    return Output(argv);
}

inline std::string PdfFonts(const std::filesystem::path& pdf) {
    return Output({"pdffonts", pdf.string()});
}

// The images of a PDF as pdfimages lists them: page, width and height of each.
struct PdfImage {
    int page;
    int width;
    int height;
};
inline std::vector<PdfImage> PdfImages(const std::filesystem::path& pdf) {
    std::istringstream lines(Output({"pdfimages", "-list", pdf.string()}));
    std::vector<PdfImage> images;
    std::string line;
    // Two heading lines, then "page num type width height ...".
    std::getline(lines, line);
    std::getline(lines, line);
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        PdfImage image{};
        int number = 0;
        std::string type;
        if (fields >> image.page >> number >> type >> image.width >> image.height)
            images.push_back(image);
    }
    return images;
}

// One page of a PDF rendered in grey at `dpi` by pdftoppm.
class PdfPage {
public:
    PdfPage(const std::filesystem::path& pdf, int page, int dpi) {
        const std::filesystem::path stem = Scratch("probe");
        Output({"pdftoppm", "-gray", "-r", std::to_string(dpi), "-f", std::to_string(page), "-l",
                std::to_string(page), "-singlefile", pdf.string(), stem.string()});
        std::ifstream in(stem.string() + ".pgm", std::ios::binary);
        std::string magic;
        int max = 0;
        in >> magic >> m_width >> m_height >> max;
        in.get();
        m_pixels.assign(std::istreambuf_iterator<char>(in), {});
        std::filesystem::remove(stem.string() + ".pgm");
        if (magic != "P5" || m_pixels.size() < static_cast<std::size_t>(m_width) * m_height)
            m_width = m_height = 0;
    }

    // The grey value at (x, y); -1 outside the page or when there was no such page.
    int Grey(int x, int y) const {
        if (x < 0 || y < 0 || x >= m_width || y >= m_height)
            return -1;
        return static_cast<unsigned char>(m_pixels[static_cast<std::size_t>(y) * m_width + x]);
    }

private:
    int m_width = 0;
    int m_height = 0;
    std::vector<char> m_pixels;
};

} // namespace platform::shell::testing
