// A module for the tests of platform/SharedModule.h: one exported function.
extern "C" __attribute__((visibility("default"))) int vemora_test_module_answer() { return 42; }
