#pragma once

namespace platform {
class TypeRegistry;
}

// Scene names of every game component type, with their fields and bindable methods. The
// client and the tests call it once before they read a scene description; calling it again
// registers the same again.
void RegisterGameTypes(platform::TypeRegistry& registry);
