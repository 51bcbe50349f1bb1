# Run by the build for each library: cmake -DFOLDER=… -DALLOWED=a,b -P CheckIncludes.cmake, from src/.
# Fails when a file includes a folder that is not above its own, or a device library from outside platform/.
string(REPLACE "," "|" allowed "${ALLOWED}")
file(GLOB_RECURSE files RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${FOLDER}/*.h ${FOLDER}/*.cpp)
foreach(file IN LISTS files)
  file(STRINGS ${file} includes REGEX "^#include")
  foreach(include IN LISTS includes)
    if(include MATCHES "\"" AND (NOT include MATCHES "\"(${allowed})/" OR include MATCHES "\\.\\./"))
      message(SEND_ERROR "src/${file}: ${include}: ${FOLDER} may include only ${ALLOWED}")
    elseif(NOT FOLDER MATCHES "^platform/" AND include MATCHES "<(SDL|box2d|sqlite3|libpq|postgresql|curl|zip)")
      message(SEND_ERROR "src/${file}: ${include}: only platform/ may include this library")
    endif()
  endforeach()
endforeach()
