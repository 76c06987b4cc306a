// tqlearn: the student program.
int main() { return 0; }
