/*
 * Keeps the wizard pointer separately from the page's Qt parent.
 */
#include "PluginWizardPage.h"

PluginWizardPage::PluginWizardPage(TulipPluginWizard *wizard, QWidget *parent)
    : QWizardPage(parent), pluginWizard(wizard) {}
