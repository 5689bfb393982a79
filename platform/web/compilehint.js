//# allFunctionsCalledOnLoad
// Put before each program's script, outside it: the browser then compiles
// the whole script beside the page as it arrives. Otherwise the page's own
// thread compiles each function when it is first called, and the program's
// start calls many of them.
