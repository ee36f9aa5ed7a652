#pragma once
// Card and sheet images are megabytes each and are made again at every capture, export and card
// of a batch. Taken fresh from the system each time, every page of them is faulted in anew,
// which on a virtual machine costs more than drawing the card; kept in the heap once freed, the
// same memory serves the next image. Called once at start, before any image is made.
namespace veltrano {

void keepImageMemoryInHeap();

} // namespace veltrano
