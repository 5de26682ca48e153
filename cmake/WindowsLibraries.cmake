# Third-party libraries of JUCE in a Windows cross build (cmake/MinGW-w64-x86_64.cmake), for every
# project here that builds JUCE code for Windows; include it after find_package(JUCE).
# Debian's JUCE takes zlib, libpng and libjpeg from the system; for Windows the latter two come
# from scripts/windows-deps.sh. Windows has no FLAC or Ogg Vorbis here, and nothing reads them.
if(MINGW)
    find_package(PNG REQUIRED)
    find_package(JPEG REQUIRED)
    target_link_libraries(juce_graphics INTERFACE PNG::PNG JPEG::JPEG)
    target_compile_definitions(juce_audio_formats INTERFACE JUCE_USE_FLAC=0 JUCE_USE_OGGVORBIS=0)
endif()
