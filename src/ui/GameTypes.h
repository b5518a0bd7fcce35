#pragma once

namespace platform {
class TypeRegistry;
}

// Scene names of the game's component types, their fields and bindable methods. Each area
// registers its own types; the client shell and the tests call RegisterGameTypes once before
// they read a scene description.
void RegisterGameTypes(platform::TypeRegistry& registry);

void RegisterCoreTypes(platform::TypeRegistry& registry);
void RegisterDataTypes(platform::TypeRegistry& registry);
void RegisterItemTypes(platform::TypeRegistry& registry);
void RegisterWorldTypes(platform::TypeRegistry& registry);
void RegisterUiTypes(platform::TypeRegistry& registry);
void RegisterUiLoginTypes(platform::TypeRegistry& registry);
