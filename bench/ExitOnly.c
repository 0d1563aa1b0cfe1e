/* The floor of a process start on this machine: a statically linked C program that only
   exits. The sign-on and exit of tallymore is timed beside it. */
int main(void) { return 0; }
