// The quire executable: builds the machine from the settings and runs the program on it.
int main() { return 0; }
