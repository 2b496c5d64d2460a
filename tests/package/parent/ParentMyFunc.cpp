// The including project's own library named myfunc.
int ParentAnswer()
{
    return 42;
}
