// Keeps the library non-empty while its room grows.
