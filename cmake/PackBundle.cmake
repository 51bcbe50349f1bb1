# Run by the build: cmake -DNAME=… -DFILES=a,b -P PackBundle.cmake, from the folder of the bundles.
# Packs the files into NAME.zip and writes the version table that lists it. The version is drawn from the files'
# contents, so that a game which has the bundle in its cache fetches it again exactly when it has changed.
string(REPLACE "," ";" files "${FILES}")

set(digests "")
foreach(file IN LISTS files)
  file(SHA256 ${file} digest)
  string(APPEND digests ${digest})
endforeach()
string(SHA256 digest ${digests})
string(SUBSTRING ${digest} 0 8 digest)
math(EXPR version "0x${digest}")

# Stored, not deflated: the clips are compressed already, and every start reads them.
file(REMOVE ${NAME}.zip)
execute_process(COMMAND zip -q -0 -X -j ${NAME}.zip ${files} COMMAND_ERROR_IS_FATAL ANY)
file(WRITE versionTable.csv "fileName,version,downloadLink\n${NAME},${version},local:bundles/${NAME}.zip\n")
