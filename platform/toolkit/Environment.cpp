#include "platform/toolkit/Environment.h"

#include <QFileInfo>

namespace toolkit {

QString programFileStem(const QString& programFile) {
    const QString name = QFileInfo(programFile).fileName();
    if (name.size() > 4 && name[name.size() - 4] == u'.')
        return programFile.left(programFile.size() - 4);
    return programFile;
}

} // namespace toolkit
