#include "ui/UiTTDieuKhien.h"

#include "platform/TypeRegistry.h"

void UiTTDieuKhien::Register(platform::TypeRegistry& registry) {
    registry.Add<UiTTDieuKhien>("UiTTDieuKhien").Method("DungDieuKhien", &UiTTDieuKhien::DungDieuKhien);
}
