/*
 * Decodes PNG resources through one COM scope and one imaging factory per call. For each name in
 * turn, the resource's bytes are wrapped in a stream, the first frame is decoded and converted to
 * 32-bit BGRA, and the pixels are copied into a Pixels. The results keep the order of the names. A
 * failure at a checked step throws, so the caller gets no partial list, and unwinding releases the
 * interfaces before COM is shut down.
 */
#include "png_resource.h"

#include <windows.h>

#include <wincodec.h>

#include <stdexcept>
#include <string>

#include "startup_marks.h"

namespace porune {
namespace {

// Holds one COM interface and releases it.
template <class T>
class ComRef {
 public:
  ComRef() = default;
  ~ComRef() {
    if (p_ != nullptr) p_->Release();
  }
  ComRef(const ComRef&) = delete;
  ComRef& operator=(const ComRef&) = delete;
  // For calls that hand back a new reference. Use it only while the holder is empty, since
  // overwriting the pointer would lose a reference without releasing it.
  T** Out() { return &p_; }
  T* operator->() const { return p_; }
  T* Get() const { return p_; }

 private:
  T* p_ = nullptr;
};

// COM for the current thread, for as long as this object lives. ole32 is loaded here rather than
// imported, so that the program starts without it and the thread that decodes the pictures
// loads it (and the imaging component) while the window is being built. It stays loaded.
class ComScope {
 public:
  ComScope() {
    HMODULE ole32 = LoadLibraryW(L"ole32.dll");
    if (ole32 == nullptr) return;
    initialize_ = reinterpret_cast<decltype(initialize_)>(
        reinterpret_cast<void*>(GetProcAddress(ole32, "CoInitializeEx")));
    uninitialize_ = reinterpret_cast<decltype(uninitialize_)>(
        reinterpret_cast<void*>(GetProcAddress(ole32, "CoUninitialize")));
    create_ = reinterpret_cast<decltype(create_)>(
        reinterpret_cast<void*>(GetProcAddress(ole32, "CoCreateInstance")));
    // The pointers are checked before the first call through one. S_FALSE, for a thread already
    // initialized in this mode, counts as success and still needs its CoUninitialize; a thread in
    // another mode fails here, so the destructor leaves it alone.
    ok_ = initialize_ != nullptr && uninitialize_ != nullptr && create_ != nullptr &&
          SUCCEEDED(initialize_(nullptr, COINIT_APARTMENTTHREADED));
  }
  ~ComScope() {
    if (ok_) uninitialize_();
  }
  ComScope(const ComScope&) = delete;
  ComScope& operator=(const ComScope&) = delete;

  bool Create(REFCLSID type, REFIID iid, void** object) const {
    return ok_ && SUCCEEDED(create_(type, nullptr, CLSCTX_INPROC_SERVER, iid, object));
  }

 private:
  HRESULT(WINAPI* initialize_)(void*, DWORD) = nullptr;
  void(WINAPI* uninitialize_)() = nullptr;
  HRESULT(WINAPI* create_)(REFCLSID, IUnknown*, DWORD, REFIID, void**) = nullptr;
  bool ok_ = false;
};

[[noreturn]] void Fail(const wchar_t* name, const char* what) {
  std::string text = "built-in picture ";
  for (const wchar_t* c = name; *c != L'\0'; ++c)
    text += static_cast<char>(*c);
  throw std::runtime_error(text + ": " + what);
}

}  // namespace

std::vector<Pixels> LoadPngResources(std::span<const wchar_t* const> names) {
  PORUNE_STARTUP_MARK("decoding: start");
  ComScope com;  // once for all of them: the imaging component loads once
  PORUNE_STARTUP_MARK("decoding: COM ready");
  // Declared after com and so released before it: an interface must not be released once COM is
  // shut down.
  ComRef<IWICImagingFactory> factory;
  if (!com.Create(CLSID_WICImagingFactory, IID_IWICImagingFactory,
                  reinterpret_cast<void**>(factory.Out()))) {
    throw std::runtime_error("the Windows Imaging Component is not available");
  }
  PORUNE_STARTUP_MARK("decoding: imaging component ready");
  std::vector<Pixels> all;
  for (const wchar_t* name : names) {
    HRSRC info = FindResourceW(nullptr, name, MAKEINTRESOURCEW(10));  // RT_RCDATA
    // Each step passes a null on, so the one check of data covers all three.
    HGLOBAL handle = info != nullptr ? LoadResource(nullptr, info) : nullptr;
    const void* data = handle != nullptr ? LockResource(handle) : nullptr;
    if (data == nullptr) Fail(name, "missing");
    const DWORD size = SizeofResource(nullptr, info);

    ComRef<IWICStream> stream;
    ComRef<IWICBitmapDecoder> decoder;
    ComRef<IWICBitmapFrameDecode> frame;
    ComRef<IWICFormatConverter> converted;
    // Each step needs the ones before it, and || stops at the first failure. The stream reads the
    // resource's memory in place; that memory stays with the loaded module, so nothing is copied
    // or freed here.
    if (FAILED(factory->CreateStream(stream.Out())) ||
        FAILED(stream->InitializeFromMemory(static_cast<BYTE*>(const_cast<void*>(data)), size)) ||
        FAILED(factory->CreateDecoderFromStream(stream.Get(), nullptr,
                                                WICDecodeMetadataCacheOnDemand, decoder.Out())) ||
        FAILED(decoder->GetFrame(0, frame.Out())) ||
        FAILED(factory->CreateFormatConverter(converted.Out())) ||
        FAILED(converted->Initialize(frame.Get(), GUID_WICPixelFormat32bppBGRA,
                                     WICBitmapDitherTypeNone, nullptr, 0.0,
                                     WICBitmapPaletteTypeCustom))) {
      Fail(name, "cannot be decoded");
    }
    UINT width = 0;
    UINT height = 0;
    converted->GetSize(&width, &height);
    Pixels pixels;
    pixels.width = static_cast<int>(width);
    pixels.height = static_cast<int>(height);
    pixels.argb.resize(static_cast<std::size_t>(width) * height);
    // Rows are width * 4 bytes with no padding: 10 x 5 pixels give a stride of 40 and 200 bytes in
    // all. The bytes B, G, R, A read as a little-endian 32-bit value are 0xAARRGGBB.
    if (FAILED(converted->CopyPixels(nullptr, width * 4, width * height * 4,
                                     reinterpret_cast<BYTE*>(pixels.argb.data())))) {
      Fail(name, "cannot be decoded");
    }
    all.push_back(std::move(pixels));
  }
  PORUNE_STARTUP_MARK("decoding: done");
  return all;
}

std::vector<Pixels> LoadPngResources(std::initializer_list<const wchar_t*> names) {
  return LoadPngResources(std::span<const wchar_t* const>(names.begin(), names.size()));
}

Pixels LoadPngResource(const wchar_t* name) {
  return std::move(LoadPngResources({name}).front());
}

}  // namespace porune
