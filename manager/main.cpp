// tqman: the manager program, started by tqlearn for the supervisor.
int main() { return 0; }
