#pragma once

namespace bench {

// Real key events through the X server's XTEST extension, as xdotool sends
// them, without starting a process for each key: a key's time is the moment
// the server has it.
class XKeys {
public:
    XKeys();
    ~XKeys();
    XKeys(const XKeys&) = delete;
    XKeys& operator=(const XKeys&) = delete;

    bool isOpen() const { return m_fakeKey != nullptr; }
    // Presses and releases the key (an X keysym name: "f", "g"), and
    // returns once the server has both.
    void tap(const char* keysym);

private:
    void* m_display = nullptr;
    void* m_library = nullptr;
    void* m_fakeKey = nullptr;
};

} // namespace bench
