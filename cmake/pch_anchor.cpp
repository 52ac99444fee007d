// The precompiled headers of cmake/Tramloop.cmake are built with this empty file.
