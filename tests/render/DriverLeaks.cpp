// The GL driver frees some of its own memory only when it is unloaded at exit, after which its
// allocations can no longer be told from ours. The render tests therefore run without the leak
// check; the address and undefined-behaviour checks stay on.
extern "C" int __lsan_is_turned_off() {
    return 1;
}
