# Every target links kestrune_warnings, so one place decides the warning set.
add_library(kestrune_warnings INTERFACE)
target_compile_options(kestrune_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wnon-virtual-dtor -Wold-style-cast -Woverloaded-virtual)
if(KESTRUNE_WERROR)
  target_compile_options(kestrune_warnings INTERFACE -Werror)
endif()
target_compile_definitions(kestrune_warnings INTERFACE
  QT_DISABLE_DEPRECATED_UP_TO=0x060400 QT_NO_KEYWORDS)
if(KESTRUNE_SANITIZE)
  target_compile_options(kestrune_warnings INTERFACE
    -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  target_link_options(kestrune_warnings INTERFACE -fsanitize=address,undefined)
endif()
