// makesprites FOLDER: paints the client's own login pictures into FOLDER as PNG files, under
// the resource paths the scenes and templates name ("Ui/Nut/Vang" becomes
// FOLDER/Ui/Nut/Vang.png), and the game screen's panels beside them.
// makesprites --demo ASSETS: paints the demo's world into the asset folder ASSETS: the map
// grounds, obstacles and mini-maps, the character, monster and ground-object sheets with their
// frame tables, and the frames of the skill and missile effects.
// Everything is drawn from shapes, so the pictures are the same on every build. The build
// runs both into the asset folder.
#include <cstdio>
#include <cstring>

#include "makesprites/DemoArt.h"
#include "makesprites/LoginArt.h"
#include "makesprites/PanelArt.h"

int main(int argc, char** argv) {
    if (argc == 2) return paint::LoginArt::Paint(argv[1]) && paint::PanelArt::Paint(argv[1]) ? 0 : 1;
    if (argc == 3 && std::strcmp(argv[1], "--demo") == 0) return paint::DemoArt::Paint(argv[2]) ? 0 : 1;
    std::fprintf(stderr, "usage: makesprites FOLDER | makesprites --demo ASSETS\n");
    return 2;
}
