#pragma once
// The help's topics as data: a title and the lines of its text, each a translatable source text
// (context "HelpTexts"). The first eight are the program's original topics; those after them
// cover what came later (logs, labels, pre-printed cards, the language, the command line).
#include <vector>

namespace veltrano {

struct HelpTopic {
    const char *title;
    std::vector<const char *> lines; // joined by CR LF, the last one ended by CR LF too
};

// In the order of the contents column; the window names topic N's title "Label<N>" and its text
// "Text<N>", N counting from 1.
const std::vector<HelpTopic> &helpTopics();
// The topics after the first eight (help_texts_later.cpp).
const std::vector<HelpTopic> &laterHelpTopics();

} // namespace veltrano
