#include <gmock/gmock.h>

// In a library, so a program with a main() of its own leaves this one out.
int main(int argc, char** argv) {
    testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
