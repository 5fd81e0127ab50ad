# What every target of the tree shares: its warnings, and how a layer's
# headers are found.

# The warnings every target of ours builds with: the game, its libraries, the
# tests and the benchmarks (zumblo_check_warnings() makes sure of it).
add_library(zumblo_warnings INTERFACE)
# A designated initializer leaves the fields it does not name to their
# defaults on purpose; GCC would warn of each one.
target_compile_options(zumblo_warnings INTERFACE -Wall -Wextra -Wpedantic -Wno-missing-field-initializers)

# A layer's headers are reachable only as "folder/Name.h", through a folder
# of the build tree that holds a link to that one source folder and nothing
# else. A library gets that folder and, through what it links, those of the
# layers below it: never the source tree's root, so a file that includes a
# header from a layer above it does not find it and fails to build.
function(zumblo_layer_headers target folder)
  set(dir "${CMAKE_BINARY_DIR}/layers/${folder}")
  get_filename_component(parent "${dir}/${folder}" DIRECTORY)
  file(MAKE_DIRECTORY "${parent}")
  file(CREATE_LINK "${CMAKE_SOURCE_DIR}/${folder}" "${dir}/${folder}" SYMBOLIC)
  target_include_directories(${target} PUBLIC "${dir}")
endfunction()

# Fails the configuration when a compiled target of the tree does not build
# with zumblo_warnings, so that a new one cannot miss them; run once every
# target exists.
function(zumblo_check_warnings)
  set(missing "")
  set(dirs "${CMAKE_SOURCE_DIR}")
  while(dirs)
    list(POP_FRONT dirs dir)
    get_property(subdirs DIRECTORY "${dir}" PROPERTY SUBDIRECTORIES)
    list(APPEND dirs ${subdirs})
    get_property(targets DIRECTORY "${dir}" PROPERTY BUILDSYSTEM_TARGETS)
    foreach(t IN LISTS targets)
      get_target_property(type ${t} TYPE)
      if(NOT type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$")
        continue()
      endif()
      # Qt's compiled resources are Qt's code.
      get_target_property(qt_resource ${t} _qt_resource_name)
      get_target_property(libs ${t} LINK_LIBRARIES)
      if(NOT qt_resource AND NOT "zumblo_warnings" IN_LIST libs)
        list(APPEND missing ${t})
      endif()
    endforeach()
  endwhile()
  if(missing)
    message(FATAL_ERROR "Built without the project's warnings: ${missing}. Link zumblo_warnings (tests and benchmarks: add them with zumblo_add_test and zumblo_add_bench).")
  endif()
endfunction()

# Qt's headers that most of the tree includes, parsed once per library rather
# than once per file. Adding a header here only saves time: every file still
# includes what it uses.
set(ZUMBLO_PRECOMPILED_HEADERS
  <QApplication> <QByteArray> <QDialog> <QDir> <QFile> <QFileInfo> <QImage>
  <QKeyEvent> <QLabel> <QLoggingCategory> <QMenu> <QObject> <QPainter>
  <QPixmap> <QPointer> <QProcess> <QPushButton> <QScreen> <QString>
  <QStringList> <QTimer> <QUrl> <QWidget>
  <chrono> <cstdint> <functional> <memory> <optional> <vector>)
function(zumblo_precompile target)
  target_precompile_headers(${target} PRIVATE ${ZUMBLO_PRECOMPILED_HEADERS} ${ARGN})
endfunction()

# Links a lower layer's static library alone into a shared object that must
# resolve every symbol, so that a call into a layer above it fails to link
# instead of resolving later in a program that links both.
function(zumblo_link_alone library)
  set(stub "${CMAKE_BINARY_DIR}/layers/${library}_alone.cpp")
  file(CONFIGURE OUTPUT "${stub}" CONTENT "// ${library}, linked alone.\n")
  add_library(${library}_alone SHARED "${stub}")
  target_link_libraries(${library}_alone PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${library}>" zumblo_warnings)
  target_link_options(${library}_alone PRIVATE LINKER:--no-undefined)
  # clang leaves the sanitizers' run-time out of a shared object, for the
  # program to bring: this one names it itself.
  if(ZUMBLO_SANITIZE AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    target_link_options(${library}_alone PRIVATE -shared-libsan)
  endif()
  set_target_properties(${library}_alone PROPERTIES AUTOMOC OFF)
endfunction()

# A program that takes the precompiled headers of a library it links. Its
# generated moc file is left without them: a program's sources include their
# own moc output, so that file is empty and would only pay for loading them.
function(zumblo_reuse_precompiled target library)
  target_precompile_headers(${target} REUSE_FROM ${library})
  get_target_property(binary_dir ${target} BINARY_DIR)
  set_source_files_properties("${binary_dir}/${target}_autogen/mocs_compilation.cpp"
    TARGET_DIRECTORY ${target} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
endfunction()
