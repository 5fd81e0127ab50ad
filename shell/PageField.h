#pragma once

#include <functional>
#include <utility>

// The printer's default page, read when it is first needed instead of at
// start-up: loading the print system (its plugin, CUPS, TLS) costs start-up
// time and memory that a session which never prints would pay for nothing.
class PendingPage {
public:
    // The reader runs once, at the first read of a field that is still unset.
    void readLater(std::function<void()> reader) { m_reader = std::move(reader); }
    void readNow()
    {
        if (!m_reader)
            return;
        // Taken first: the reader sets the fields, which must not call it again.
        const std::function<void()> reader = std::exchange(m_reader, nullptr);
        reader();
    }
    // A field was set: what a later read would bring is out of date.
    void forget() { m_reader = nullptr; }

private:
    std::function<void()> m_reader;
};

// One of the page's figures: reading it reads the default page if that is
// still pending; setting it drops the pending read.
template <class T>
class PageField {
public:
    explicit PageField(PendingPage& page)
        : m_page(&page)
    {
    }
    PageField(const PageField&) = delete;
    PageField& operator=(const PageField&) = delete;

    operator T() const
    {
        m_page->readNow();
        return m_value;
    }
    PageField& operator=(T value)
    {
        m_page->forget();
        m_value = value;
        return *this;
    }

private:
    PendingPage* m_page;
    T m_value {};
};
