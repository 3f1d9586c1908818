// Host of the precompiled standard headers that the libraries share.
