# Writes the D-Bus service file SERVICE from its template TEMPLATE, starting
# PROGRAM (an absolute path), at install time, when the prefix is known. The
# bus reads the file's values as GLib reads a key file (a backslash escapes
# the next character, and one it does not know makes the whole file unread),
# then Exec as a shell reads a command line. So a path with a character the
# shell reads specially goes in single quotes (a quote in it as '\''), and
# then every backslash is escaped once more.
file(READ "${TEMPLATE}" service)
set(exec "${PROGRAM}")
if(exec MATCHES "[][ \t\n\"'\\\\><~|&;$*?#()`]")
  string(REPLACE "'" "'\\''" exec "${exec}")
  set(exec "'${exec}'")
  string(REPLACE "\\" "\\\\" exec "${exec}")
endif()
string(REPLACE "@EXEC@" "${exec}" service "${service}")
file(WRITE "${SERVICE}" "${service}")
