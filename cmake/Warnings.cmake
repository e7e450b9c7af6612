# Every target of the project gets the same strict warnings through ludo_options.
# No -Wnull-dereference, and -Wmaybe-uninitialized off: with g++ 12 at -O2 both fire on inlined
# Asio, std::variant and libstdc++ code that is sound.
add_library(ludo_options INTERFACE)
target_compile_options(ludo_options INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast
  -Wcast-align -Wunused -Woverloaded-virtual -Wformat=2 -Wno-maybe-uninitialized -Werror)
if(LUDO_SANITIZE)
  target_compile_options(ludo_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
    -fno-sanitize-recover=all)
  target_link_options(ludo_options INTERFACE -fsanitize=address,undefined)
endif()
