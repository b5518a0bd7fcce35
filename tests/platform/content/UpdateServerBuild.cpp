// The platform tests link the platform alone, not the test-support library (which brings the
// game), so they build the fake update server's one source themselves.
#include "support/UpdateServer.cpp"
