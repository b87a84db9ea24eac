// Writes the source of the picker field's pixels (PickerFieldTable.h) to the
// file named by its argument.

#include "colour/PickerFieldTable.h"

#include <cstdio>

// Returns 2 for wrong usage and 1 for a file error, so a build step can stop on either.
int main(int argc, char** argv)
{
    using namespace IWZYRPLANColorModel;
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.cpp\n", argv[0]);
        return 2;
    }
    std::FILE* out = std::fopen(argv[1], "w");
    if (!out) {
        std::perror(argv[1]);
        return 1;
    }
    std::fprintf(out, "// Made by MakePickerFieldTable when the package is built.\n#include \"colour/PickerFieldTable.h\"\n\n"
                      "const uint32_t PickerFieldPixels[] = {\n");
    // Rows are outermost: pixel (x, y) lands at y * HueRange + x, as the dialog's image expects.
    for (int32_t y = 0; y < SatRange; ++y) {
        for (int32_t x = 0; x < HueRange; ++x)
            std::fprintf(out, "0x%08X,%s", unsigned(PickerFieldPixel(PickerFieldColor(x, y))), x % 10 == 9 ? "\n" : "");
    }
    std::fprintf(out, "};\n");
    // Closing flushes buffered output, so a late write error shows here.
    return std::fclose(out) == 0 ? 0 : 1;
}
