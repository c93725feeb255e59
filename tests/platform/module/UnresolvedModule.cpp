// A module that needs a function nothing provides: it must fail to load,
// not fail later when the function is called.
extern "C" int vemora_test_function_nobody_defines();

extern "C" __attribute__((visibility("default"))) int vemora_test_module_call() {
  return vemora_test_function_nobody_defines();
}
