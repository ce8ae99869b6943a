# Writes the D-Bus service file SERVICE from its template TEMPLATE, starting
# PROGRAM (an absolute path), at install time, when the prefix is known. The
# bus reads Exec as a shell would: a path with a character the shell reads
# specially is put in double quotes, with ", `, $ and \ escaped.
file(READ "${TEMPLATE}" service)
set(exec "${PROGRAM}")
if(exec MATCHES "[][ \t\n\"'\\\\><~|&;$*?#()`]")
  string(REGEX REPLACE "([\"`$\\\\])" "\\\\\\1" exec "${exec}")
  set(exec "\"${exec}\"")
endif()
string(REPLACE "@EXEC@" "${exec}" service "${service}")
file(WRITE "${SERVICE}" "${service}")
