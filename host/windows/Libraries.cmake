# On Windows the host renders to files and opens the editor. It needs no library of its own.
