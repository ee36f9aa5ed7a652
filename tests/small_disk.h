#pragma once
// A tiny filesystem mounted over a temporary folder (root only): filled to the last byte for a
// full disk, or mounted read-only for a write-protected medium.
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <unistd.h>

namespace veltrano::test {

class FullDisk {
public:
    // `readOnly`: the medium refuses every write; `seed` files are put there before.
    explicit FullDisk(bool readOnly = false)
    {
        if (geteuid() != 0) {
            m_why = QStringLiteral("mounting a small filesystem needs root");
            return;
        }
        if (QProcess::execute(QStringLiteral("mount"),
                              {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                               QStringLiteral("size=64k"), QStringLiteral("tmpfs"), m_dir.path()})
            != 0) {
            m_why = QStringLiteral("cannot mount a tmpfs here");
            return;
        }
        m_mounted = true;
        m_readOnly = readOnly;
    }
    ~FullDisk()
    {
        if (m_mounted)
            QProcess::execute(QStringLiteral("umount"), {QStringLiteral("-l"), m_dir.path()});
    }
    bool mounted() const { return m_mounted; }
    const QString &why() const { return m_why; }
    QString path(const QString &name) const { return m_dir.filePath(name); }
    // Takes every byte still free, or makes the medium read-only.
    void fill()
    {
        if (m_readOnly) {
            QProcess::execute(QStringLiteral("mount"),
                              {QStringLiteral("-o"), QStringLiteral("remount,ro"), m_dir.path()});
            return;
        }
        QFile f(path(QStringLiteral("filler")));
        f.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
        const QByteArray block(4096, 'x');
        while (f.write(block) == block.size()) {
        }
        const QByteArray byte(1, 'x');
        while (f.write(byte) == 1) {
        }
    }

private:
    QTemporaryDir m_dir;
    bool m_mounted = false;
    bool m_readOnly = false;
    QString m_why;
};

} // namespace veltrano::test
