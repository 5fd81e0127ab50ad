# The desktop icons' sizes in pixels, the one list: tools/mediagen draws them,
# the install puts them in the icon theme, tools/check-package.sh looks for
# them, and the window takes those up to ZUMBLO_WINDOW_ICON_LARGEST (title
# bars, task bars and switchers; larger ones come from the icon theme, and
# each window's copy costs start-up time). C++ reads both from the header
# configured from packaging/IconSizes.h.in.
set(ZUMBLO_ICON_SIZES 16 22 24 32 48 64 128 256 512)
set(ZUMBLO_WINDOW_ICON_LARGEST 128)

list(JOIN ZUMBLO_ICON_SIZES ", " ZUMBLO_ICON_SIZES_CXX)
set(ZUMBLO_WINDOW_ICON_SIZES "")
foreach(size IN LISTS ZUMBLO_ICON_SIZES)
  if(size LESS_EQUAL ZUMBLO_WINDOW_ICON_LARGEST)
    list(APPEND ZUMBLO_WINDOW_ICON_SIZES ${size})
  endif()
endforeach()
