// Keeps the library non-empty while the test helpers grow.
