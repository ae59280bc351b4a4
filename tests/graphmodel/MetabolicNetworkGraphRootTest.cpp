#include "NetworkTestDocument.h"
