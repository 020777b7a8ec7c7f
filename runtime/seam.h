#pragma once

// A test seam: the program's own implementation until a test installs another.
template <typename Interface> class Seam {
public:
    explicit Seam(Interface &own)
        : m_own(own)
    {
    }

    Interface &current() const { return m_installed ? *m_installed : m_own; }
    // nullptr restores the program's own.
    void install(Interface *replacement) { m_installed = replacement; }

private:
    Interface &m_own;
    Interface *m_installed = nullptr;
};
