// The deliverable libraries are assembled from module libraries linked whole;
// this file only gives the linker a translation unit of their own.
namespace {
int deliverableAnchor = 0;
}
