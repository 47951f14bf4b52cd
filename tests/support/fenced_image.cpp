/*
 * Builds an image inside one large inaccessible mapping and opens just the pages that hold pixels.
 * Depending on the fence, each row or the whole image forms a stretch, pushed against the closed
 * page before or after it. The constructor settles the pitches and the descriptor, and the
 * accessors work from that descriptor. The mapping belongs to the object until its destructor
 * releases it.
 */
#include "fenced_image.h"

#include <sys/mman.h>

#include <system_error>

namespace pixlane::test {
namespace {

constexpr std::int64_t kPage = 4096;

// 5000 bytes become 8192, while 4096 stay as they are.
std::int64_t whole_pages(std::int64_t bytes) { return (bytes + kPage - 1) / kPage * kPage; }

void require(bool success, const char* call) {
  if (!success) throw std::system_error(errno, std::generic_category(), call);
}

}  // namespace

FencedImage::FencedImage(Extent extent, Fence fence, Gaps gaps) {
  const auto [width, height, depth] = extent;
  const bool per_row = fence == Fence::before_rows || fence == Fence::after_rows;
  const std::int64_t row_bytes = width * kPixelBytes;
  // A row of 20 bytes gets a pitch of 8192 when fenced, one open page and one closed, and of 23
  // otherwise. Fenced pitches must stay multiples of a page, since mprotect needs each stretch to
  // begin on one.
  const std::int64_t row_pitch =
      per_row ? whole_pages(row_bytes) + kPage + gaps.row : row_bytes + 3;
  const std::int64_t slice_pitch = height * row_pitch + (per_row ? kPage + gaps.slice : 2);

  // The mapping is a series of stretches of pixels, each between two unmapped pages.
  const std::int64_t image_bytes = (depth - 1) * slice_pitch + (height - 1) * row_pitch + row_bytes;
  const std::int64_t stretch_bytes = per_row ? row_bytes : image_bytes;
  const std::int64_t open_bytes = whole_pages(stretch_bytes);

  mapped_bytes_ = kPage + whole_pages(image_bytes) + kPage;
  // Everything starts out inaccessible, so whatever the loop below does not open acts as a fence.
  void* mapping =
      mmap(nullptr, mapped_bytes_, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  require(mapping != MAP_FAILED, "mmap");
  mapping_ = static_cast<std::byte*>(mapping);
  for (std::int64_t z = 0; z < (per_row ? depth : 1); ++z) {
    for (std::int64_t y = 0; y < (per_row ? height : 1); ++y) {
      std::byte* stretch = mapping_ + kPage + z * slice_pitch + y * row_pitch;
      require(mprotect(stretch, open_bytes, PROT_READ | PROT_WRITE) == 0, "mprotect");
    }
  }

  const bool against_end = fence == Fence::after_rows || fence == Fence::after_image;
  // A 20-byte row moves up by 4076 bytes, so that its last byte touches the closed page. One shift
  // serves each row because the pitches are whole pages.
  std::byte* data = mapping_ + kPage + (against_end ? open_bytes - stretch_bytes : 0);
  descriptor_ = host::describe_image(data, extent, row_pitch, depth > 1 ? slice_pitch : 0);
}

FencedImage::~FencedImage() { munmap(mapping_, mapped_bytes_); }

void FencedImage::fill(Random& random) {
  for (std::int64_t z = 0; z < extent(2); ++z) {
    for (std::int64_t y = 0; y < extent(1); ++y) {
      for (std::int64_t x = 0; x < extent(0); ++x) {
        // Goes through `at`, so the padding between rows and slices is left alone.
        for (std::uint8_t& byte : at(x, y, z)) byte = random() % 4 == 0 ? 0 : random();
      }
    }
  }
}

void FencedImage::remove_rows() {
  // The extent is derived from max_index, so -1 makes it 0. The mapping keeps its size.
  descriptor_.max_index[1] = -1;
  descriptor_.size[1] = 0;
}

// The garbage goes into a copy, so `at` and `extent` keep working. A call that uses a lane it
// should ignore gets a NaN size or a far-off index.
ImageDescriptor FencedImage::descriptor(int used_lanes) const {
  ImageDescriptor descriptor = descriptor_;
  for (int lane = used_lanes; lane < 4; ++lane) {
    descriptor.max_index[lane] = -77;
    descriptor.size[lane] = kNan;
  }
  if (used_lanes < 3) descriptor.slice_pitch = INT64_MAX;
  return descriptor;
}

// Does not check its arguments. The offset is computed in 64 bits, as huge images need.
Pixel& FencedImage::at(std::int64_t x, std::int64_t y, std::int64_t z) const {
  const std::int64_t offset =
      x * kPixelBytes + y * descriptor_.row_pitch + z * descriptor_.slice_pitch;
  return *reinterpret_cast<Pixel*>(static_cast<std::byte*>(descriptor_.data) + offset);
}

}  // namespace pixlane::test
