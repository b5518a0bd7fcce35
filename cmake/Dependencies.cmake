# Every third-party library comes from a Debian package (scripts/setup installs them).
find_package(Threads REQUIRED)
find_package(OpenSSL REQUIRED)
find_package(CURL REQUIRED)
find_package(boost_json 1.81 CONFIG REQUIRED)
find_package(SDL2 CONFIG REQUIRED)
find_package(SDL2_image CONFIG REQUIRED)
find_package(SDL2_ttf CONFIG REQUIRED)
find_package(SDL2_mixer CONFIG REQUIRED)
find_package(PkgConfig REQUIRED)
# libzip's CMake package names its command-line tools, which Debian ships apart; pkg-config
# gives the library alone.
pkg_check_modules(LIBZIP REQUIRED IMPORTED_TARGET libzip)
add_library(libzip::zip ALIAS PkgConfig::LIBZIP)

# Standalone Asio is header-only.
add_library(dep_asio INTERFACE)
target_compile_definitions(dep_asio INTERFACE ASIO_STANDALONE ASIO_NO_DEPRECATED)
target_link_libraries(dep_asio INTERFACE Threads::Threads)

# The update server of the tests and of the development server.
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
if(CLIENT_TESTS)
  find_package(GTest CONFIG REQUIRED)
endif()
if(CLIENT_BENCH)
  find_package(benchmark CONFIG REQUIRED)
endif()
