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

// Starts the fonts without measuring any. Fontconfig reads its configuration on a thread of its
// own, and the first text measured waits for it: a program that starts the fonts first does
// its other start-up work meanwhile.
void StartFonts();

} // namespace platform
