/*
 * Gives benchmarks a Prompts implementation that shows nothing: file requests return an empty
 * string or a default SavedFile, item, font and colour choices return nullopt, and every message
 * returns true. A benchmark that needs answers subclasses it and overrides single methods, as
 * ScriptedPrompts does with openFile.
 */
#pragma once
// Prompts that answer nothing: a benchmark never asks the user. A benchmark that opens files
// overrides openFile.
#include "ui/common/prompts.h"

class SilentPrompts : public veltrano::Prompts {
public:
    QString openFile(QWidget *, const veltrano::FileRequest &) override { return {}; }
    QString saveFile(QWidget *, const veltrano::FileRequest &) override { return {}; }
    veltrano::SavedFile saveFileAs(QWidget *, const veltrano::FileRequest &) override { return {}; }
    std::optional<QString> chooseItem(QWidget *, const QString &, const QString &, const QStringList &, int) override
    {
        return std::nullopt;
    }
    bool message(QWidget *, const QString &, const QString &, veltrano::MessageIcon, veltrano::MessageButtons) override
    {
        return true;
    }
    std::optional<QFont> font(QWidget *, const QFont &, const QString &) override { return std::nullopt; }
    std::optional<QColor> colour(QWidget *, const QColor &) override { return std::nullopt; }
};
