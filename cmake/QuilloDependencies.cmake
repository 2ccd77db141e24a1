# Outside libraries, found once and offered as imported or interface targets.

find_package(wxWidgets 3.2 REQUIRED COMPONENTS webview gl net core base)
add_library(quillo_wx INTERFACE)
target_include_directories(quillo_wx SYSTEM INTERFACE ${wxWidgets_INCLUDE_DIRS})
target_compile_definitions(quillo_wx INTERFACE ${wxWidgets_DEFINITIONS})
target_compile_options(quillo_wx INTERFACE ${wxWidgets_CXX_FLAGS})
target_link_libraries(quillo_wx INTERFACE ${wxWidgets_LIBRARIES})

find_package(Boost 1.74 REQUIRED)

set(OpenGL_GL_PREFERENCE GLVND)
find_package(OpenGL REQUIRED COMPONENTS OpenGL EGL)
# The X window a GL canvas draws on (its size).
find_package(X11 REQUIRED)

find_package(ZLIB REQUIRED)
# The JPEG and TIFF readers of pictures call the libraries the toolkit's readers use.
find_package(JPEG REQUIRED)
# The TIFF reader opens its bytes with TIFFClientOpenExt and its options, which came with libtiff 4.5.
find_package(TIFF 4.5 REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(FFMPEG REQUIRED IMPORTED_TARGET libavformat libavcodec libswscale libavutil)
pkg_check_modules(FONTS REQUIRED IMPORTED_TARGET freetype2 fontconfig)
# Whole-buffer deflate for compressed movies.
pkg_check_modules(DEFLATE REQUIRED IMPORTED_TARGET libdeflate)
# The desktop's secret store (Secret Service) for remembered passwords.
pkg_check_modules(SECRET REQUIRED IMPORTED_TARGET libsecret-1)
# The web engine behind the toolkit's web view (the 4.0 API that the toolkit's library links):
# the preview registers its scheme and languages on the engine's web context.
pkg_check_modules(WEBKIT REQUIRED IMPORTED_TARGET webkit2gtk-4.0)
# The toolkit's own GTK, for the few native settings the toolkit does not reach.
pkg_check_modules(GTK3 REQUIRED IMPORTED_TARGET gtk+-3.0)
# HTTPS requests of the update check.
pkg_check_modules(CURL REQUIRED IMPORTED_TARGET libcurl)

find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)
include(GoogleTest)
