// The host of the precompiled header that the test programs share.
