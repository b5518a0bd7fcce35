// bundlepack <folder> <bundle file> [entry prefix]: builds an asset bundle from a folder.
#include <cstdio>

#include "platform/content/BundlePacker.h"

int main(int argc, char** argv) {
    if (argc < 3 || argc > 4) {
        std::fprintf(stderr, "usage: bundlepack <folder> <bundle file> [entry prefix]\n");
        return 2;
    }
    bool ok = argc == 4 ? platform::BundlePacker::Pack(argv[1], argv[2], argv[3])
                        : platform::BundlePacker::Pack(argv[1], argv[2]);
    return ok ? 0 : 1;
}
