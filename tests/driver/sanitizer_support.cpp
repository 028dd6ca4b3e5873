// Mesa keeps memory for the life of the process. Were its driver unloaded, that would be reported as a leak.
#if __has_feature(address_sanitizer)
extern "C" int dlclose(void*) {
    return 0;
}
#endif
