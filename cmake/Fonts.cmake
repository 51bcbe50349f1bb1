# Links the two faces of fonts-nanum into share/emberwand/fonts.
file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/share/emberwand/fonts)
foreach(face NanumSquareRoundB NanumGothicBold)
  find_file(${face} ${face}.ttf PATH_SUFFIXES share/fonts/truetype/nanum REQUIRED)
  file(CREATE_LINK ${${face}} ${PROJECT_BINARY_DIR}/share/emberwand/fonts/${face}.ttf SYMBOLIC)
endforeach()
