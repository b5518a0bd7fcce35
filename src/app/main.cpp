#include "platform/Log.h"

int main() {
    platform::Log::Write("Start client");
    return 0;
}
