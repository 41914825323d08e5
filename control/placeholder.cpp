// Keeps the library non-empty until the first back-end class lands.
