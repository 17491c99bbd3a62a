// The host of the precompiled header that the window libraries share.
