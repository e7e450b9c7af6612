# Every target of the project gets the same strict warnings through ludo_options.
# No -Wnull-dereference, and -Wmaybe-uninitialized (g++ only) off: with g++ 12 at -O2 both fire on inlined
# Asio, std::variant and libstdc++ code that is sound.
add_library(ludo_options INTERFACE)
target_compile_options(ludo_options INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast
  -Wcast-align -Wunused -Woverloaded-virtual -Wformat=2 $<$<CXX_COMPILER_ID:GNU>:-Wno-maybe-uninitialized> -Werror)
if(LUDO_SANITIZE OR LUDO_FUZZ)
  target_compile_options(ludo_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
    -fno-sanitize-recover=all)
  target_link_options(ludo_options INTERFACE -fsanitize=address,undefined)
endif()
# Every file gets libFuzzer's coverage hooks; only the fuzz targets link its main (fuzz/).
if(LUDO_FUZZ)
  target_compile_options(ludo_options INTERFACE -fsanitize=fuzzer-no-link)
endif()
