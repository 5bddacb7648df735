#pragma once
// How text is rasterised, process-wide. Fixed values rather than the machine's font
// configuration, so the same program draws the same pixels everywhere; tests pick theirs.

namespace platform {

enum class TextAntialias { None, Gray };
enum class TextHinting { None, Slight, Full };

struct TextRendering {
    TextAntialias antialias = TextAntialias::Gray;
    TextHinting hinting = TextHinting::Slight;
};

void SetTextRendering(const TextRendering& rendering);
TextRendering GetTextRendering();

} // namespace platform
